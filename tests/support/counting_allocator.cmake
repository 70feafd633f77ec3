# fc_counting_allocator: replaces the global operator new and delete with
# counting ones. Only executables that check allocations link it; it is shared
# by the tests and the benchmarks, which are configured separately.
if(NOT TARGET fc_counting_allocator)
  add_library(fc_counting_allocator OBJECT ${CMAKE_CURRENT_LIST_DIR}/counting_allocator.cpp)
  target_include_directories(fc_counting_allocator PUBLIC ${CMAKE_CURRENT_LIST_DIR}/..)
endif()
