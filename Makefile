# The two commands that matter: `make run` plays, `make test` passes the tests.
JOBS ?= $(shell nproc)
MAKEFLAGS += --no-print-directory
ARGS ?=

.PHONY: deps build run test bench asan tsan clean

deps:
	@bash scripts/install-deps

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

run: build
	./build/bin/quillmoor $(ARGS)

test: build
	ctest --preset release -j $(JOBS)

bench: build
	for b in build/bin/bench_*; do echo "== $$b"; $$b; done

asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

tsan: deps
	cmake --preset tsan >/dev/null
	cmake --build --preset tsan -j $(JOBS) --target net_tests
	ctest --preset tsan -j $(JOBS) -L net

clean:
	rm -rf build build-debug build-asan build-tsan build-fuzz
