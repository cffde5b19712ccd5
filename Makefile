# Quillomarde: every entry point installs what is missing and builds first.
BUILD_DIR := build
ASAN_DIR  := build-asan
JOBS      := $(shell nproc)
EXAMPLE   := $(firstword $(wildcard examples/*.ans))

.PHONY: deps build run test bench format format-check clean

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DQUILLOMARDE_TESTS=OFF -DQUILLOMARDE_BENCH=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/quillomarde $(EXAMPLE)

test: deps
	cmake -S . -B $(ASAN_DIR) -DCMAKE_BUILD_TYPE=Debug -DQUILLOMARDE_SANITIZE=ON -DQUILLOMARDE_WERROR=ON
	cmake --build $(ASAN_DIR) -j $(JOBS)
	cd $(ASAN_DIR) && ctest --output-on-failure

bench: build
	@for b in $(BUILD_DIR)/bin/bench_*; do echo "== $$b"; $$b; done
	bench/compare-ansilove.sh

FORMAT_FILES = $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h')

format: deps
	clang-format -i $(FORMAT_FILES)

format-check: deps
	clang-format --dry-run --Werror $(FORMAT_FILES)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR)
