# firecrew: `make play` builds and starts the game, `make test` runs the tests.
# Both install missing Debian packages first (scripts/install-deps.sh).

JOBS ?= $(shell nproc)
# CI builds treat warnings as errors.
WERROR := $(if $(CI),ON,OFF)
ARGS ?=

.PHONY: play test bench deps clean

deps:
	@bash scripts/install-deps.sh

play: deps
	cmake --preset release -DFC_WERROR=$(WERROR) >/dev/null
	cmake --build build/release -j $(JOBS)
	./build/release/src/app/firecrew $(ARGS)

# The tests under the sanitizers, the threaded ones under ThreadSanitizer, and
# last the pilot that plays only from what a player sees, on the keyboard and
# the mouse: every mission from a fresh store, in the optimised build.
test: deps
	cmake --preset test -DFC_WERROR=$(WERROR) >/dev/null
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS) --timeout 600
	cmake --preset tsan -DFC_WERROR=$(WERROR) >/dev/null
	cmake --build build/tsan -j $(JOBS) --target tsan_tests
	cd build/tsan && ctest --output-on-failure -L tsan --timeout 600
	cmake --preset release -DFC_WERROR=$(WERROR) >/dev/null
	cmake --build build/release -j $(JOBS) --target firecrew
	./build/release/src/app/firecrew autoplay --as-player --fresh --fps 30

bench: deps
	cmake --preset bench >/dev/null
	cmake --build build/bench -j $(JOBS)
	for b in build/bench/bench/*_bench; do $$b; done

clean:
	rm -rf build
