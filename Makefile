# firecrew: `make play` builds and starts the game, `make test` runs the tests,
# `make package` builds the Debian package. Each installs the Debian packages
# it needs first (scripts/install-deps.sh); ./make.sh does the same on a
# machine where even make is missing.

JOBS ?= $(shell nproc)
# CI builds treat warnings as errors.
WERROR := $(if $(CI),ON,OFF)
ARGS ?=

.PHONY: play test bench package screenshots deps test-deps package-deps clean web web-deps web-test test-web

deps:
	@bash scripts/install-deps.sh
test-deps:
	@bash scripts/install-deps.sh --tests
package-deps:
	@bash scripts/install-deps.sh --package
web-deps:
	@bash scripts/install-deps.sh --web

play: deps
	cmake --preset release -DFC_WERROR=$(WERROR) >/dev/null
	cmake --build build/release -j $(JOBS)
	./build/release/src/app/firecrew $(ARGS)

# The tests under the sanitizers, the threaded ones under ThreadSanitizer, and
# last the pilot that plays only from what a player sees, on the keyboard and
# the mouse: every mission from a fresh store, in the optimised build.
test: test-deps
	cmake --preset test -DFC_WERROR=$(WERROR) >/dev/null
	cmake --build build/test -j $(JOBS)
	cd build/test && ctest --output-on-failure -j $(JOBS) --timeout 600
	cmake --preset tsan -DFC_WERROR=$(WERROR) >/dev/null
	cmake --build build/tsan -j $(JOBS) --target tsan_tests
	cd build/tsan && ctest --output-on-failure -L tsan --timeout 600
	cmake --preset release -DFC_WERROR=$(WERROR) >/dev/null
	cmake --build build/release -j $(JOBS) --target firecrew
	./build/release/src/app/firecrew autoplay --as-player --fresh --fps 30
	@bash scripts/web-test.sh --if-built

# A Debian package of the release build (build/package/firecrew_*.deb),
# checked with lintian, which must report no errors.
package: package-deps
	cmake --preset package -DFC_WERROR=$(WERROR) >/dev/null
	cmake --build build/package -j $(JOBS)
	cd build/package && cpack -G DEB
	lintian --fail-on error build/package/firecrew_*.deb

# The screenshots in docs/screenshots/, from the release build under Xvfb.
screenshots: test-deps
	cmake --preset release -DFC_WERROR=$(WERROR) >/dev/null
	cmake --build build/release -j $(JOBS) --target firecrew
	bash scripts/screenshots.sh

bench: test-deps
	cmake --preset bench >/dev/null
	cmake --build build/bench -j $(JOBS)
	for b in build/bench/bench/*_bench; do $$b; done

# The WebAssembly build (docs/web.md): build/web/ holds the page; serve it
# with `python3 -m http.server` in build/web. `make web-test` checks it in
# headless Chromium and runs the walkthrough scripts under node; `make test`
# does so only when a web build is already there.
web: web-deps
	JOBS=$(JOBS) bash scripts/build-web.sh
web-test: web-deps
	bash scripts/web-test.sh
test-web: web web-test

clean:
	rm -rf build
