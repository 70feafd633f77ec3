# fc_road_graph: the road network as a graph, shortest routes along it and the
# following of a route. Pure geometry on platform math; it knows no map, so the
# city layout (fc_scenes) depends on it and not the other way round.
add_library(fc_road_graph STATIC
  ${CMAKE_CURRENT_LIST_DIR}/road_graph.cpp
  ${CMAKE_CURRENT_LIST_DIR}/road_route.cpp
  ${CMAKE_CURRENT_LIST_DIR}/route_track.cpp
)
target_link_libraries(fc_road_graph PUBLIC fc_platform)
