# Quillomarde: every entry point installs what is missing and builds first.
BUILD_DIR := build
ASAN_DIR  := build-asan
JOBS      := $(shell nproc)
EXAMPLE   := $(firstword $(sort $(wildcard examples/*.ans)))
PREFIX    ?= /usr/local

FUZZ_DIR  := build-fuzz
FUZZ_TIME ?= 60

.PHONY: deps build run test bench fuzz fuzz-build install uninstall deb format format-check clean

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

fuzz-build: deps
	cmake -S . -B $(FUZZ_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	  -DQUILLOMARDE_FUZZ=ON -DQUILLOMARDE_TESTS=OFF
	cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzz_all

# Each target (the build lists them in $(FUZZ_DIR)/fuzz-targets) for FUZZ_TIME seconds
# (make fuzz FUZZ_TIME=1800); a finding fails the run.
fuzz: fuzz-build
	@for t in $$(cat $(FUZZ_DIR)/fuzz-targets); do scripts/fuzz-lane $(FUZZ_TIME) $$t || exit 1; \
	  if ls $(FUZZ_DIR)/findings/$$t-* >/dev/null 2>&1; then \
	    echo "fuzz_$$t found a failing input:"; ls $(FUZZ_DIR)/findings/$$t-*; exit 1; fi; \
	  grep -h 'stat::number_of_executed_units' $(FUZZ_DIR)/logs/$$t.log | sed "s/^/fuzz_$$t: /"; done

# Installs under PREFIX (default /usr/local); DESTDIR stages the files for a package.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD_DIR) --prefix "$(PREFIX)"
	@if [ -z "$(DESTDIR)" ]; then \
	  command -v update-mime-database >/dev/null && update-mime-database "$(PREFIX)/share/mime" || true; \
	  command -v update-desktop-database >/dev/null && update-desktop-database -q "$(PREFIX)/share/applications" || true; \
	fi

# Removes what the last "make install" put in place (give the same DESTDIR).
uninstall:
	@test -f $(BUILD_DIR)/install_manifest.txt || { echo "nothing was installed from $(BUILD_DIR)"; exit 1; }
	while IFS= read -r f || [ -n "$$f" ]; do rm -f "$(DESTDIR)$$f"; done < $(BUILD_DIR)/install_manifest.txt
	rm -f $(BUILD_DIR)/install_manifest.txt

# A Debian package of what "make install" installs, under /usr: $(BUILD_DIR)/quillomarde_*.deb.
deb: build
	cd $(BUILD_DIR) && cpack -G DEB

FORMAT_FILES = $(shell git ls-files --cached --others --exclude-standard '*.cpp' '*.h')

format: deps
	clang-format -i $(FORMAT_FILES)

format-check: deps
	clang-format --dry-run --Werror $(FORMAT_FILES)

clean:
	rm -rf $(BUILD_DIR) $(ASAN_DIR) $(FUZZ_DIR)
