# The two commands that matter: `make run` plays, `make test` passes the tests.
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
ARGS ?=
# Extra cache settings for the release build, e.g. CONFIGURE_ARGS=-DQM_WERROR=ON (as CI does).
CONFIGURE_ARGS ?=
# Where `make install` puts the game; DESTDIR (staging folder) is honoured too.
PREFIX ?= /usr/local
# Seconds each fuzz target runs in `make fuzz`.
FUZZ_SECONDS ?= 30
# The suites ThreadSanitizer runs: everything that starts threads or shares the scheduler.
TSAN_TESTS = net_tests engine_tests shell_tests ui_tests

# Where `make serve-web` listens; LISTEN=0.0.0.0:8030 (or the machine's LAN address) for a phone.
LISTEN ?= 127.0.0.1:8030
# Debian's emcc needs node to find its own modules.
export NODE_PATH := /usr/share/nodejs

.PHONY: deps build run test install package bench bench-smoke asan tsan fuzz fuzz-coverage clean web serve-web

deps:
	@bash scripts/install-deps

build: deps
	cmake --preset release $(CONFIGURE_ARGS) >/dev/null
	cmake --build --preset release -j $(JOBS)

# Only the game and its assets: no tests, tools or benchmarks stand between a new player and the window.
run: deps
	cmake --preset release $(CONFIGURE_ARGS) >/dev/null
	cmake --build --preset release -j $(JOBS) --target quillmoor
	./build/bin/quillmoor $(ARGS)

test: build web
	ctest --preset release -j $(JOBS)

# The browser version in build/web: the native build makes the assets, emscripten the rest.
web: deps
	cmake --preset release $(CONFIGURE_ARGS) >/dev/null
	cmake --build --preset release -j $(JOBS) --target assets quillmoor-art
	bash scripts/web-sources build/web-src
	emcmake cmake -S host/web -B build/web-build -DQM_ASSET_DIR=$(CURDIR)/build/assets \
	  -DQM_ART_TOOL=$(CURDIR)/build/bin/quillmoor-art \
	  -DQM_TINYXML2_SOURCE=$(CURDIR)/build/web-src -DQM_WEB_OUT=$(CURDIR)/build/web $(CONFIGURE_ARGS) >/dev/null
	cmake --build build/web-build -j $(JOBS)

serve-web: web
	node host/web/serve.mjs build/web $(LISTEN)

# Builds only when there is no build yet, so `sudo make install` after `make build` writes nothing
# into build/ as root.
install:
	@[ -f build/CMakeCache.txt ] || $(MAKE) build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"
	@# Under sudo the list of installed files would stay root's and stop the next build's installs.
	@chown --reference=build build/install_manifest.txt 2>/dev/null || true

# The Debian package, into build/package/.
package: build
	cd build && cpack --config CPackConfig.cmake
	@echo "package: $$(ls -t $(CURDIR)/build/package/quillmoor_*.deb | head -n 1)"

bench: build
	for b in build/bin/bench_*; do echo "== $$b"; $$b; done

# Every benchmark once, briefly, so none of them rots.
bench-smoke: build
	for b in build/bin/bench_*; do echo "== $$b"; \
	  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy $$b --benchmark_min_time=0.01 || exit 1; done

# The asan preset runs with intercept_tls_get_addr=0: LeakSanitizer's own record of the dynamic
# TLS blocks of the GL driver's libraries goes stale, and its tracer then crashes at exit while it
# scans them (the sanitizer's bug, not a leak; which test it hits moves with the binary's layout).
# With that setting no test is run twice: a fault that shows once fails the run.
asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

tsan: deps
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS) --target $(TSAN_TESTS)
	ctest --preset tsan -j $(JOBS) -L 'net|engine|shell|ui'

fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS) --target fuzzers
	bash scripts/run-fuzzers build-fuzz $(FUZZ_SECONDS)

# How much of each parser the fuzz corpora kept in tests/ reach.
fuzz-coverage: deps
	bash scripts/fuzz-coverage

clean:
	rm -rf build build-debug build-asan build-tsan build-fuzz build-fuzz-coverage
