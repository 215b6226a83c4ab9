# Almanix: set-up, build, run, test, benchmark, fuzz.
# Every target first installs the Debian packages that are missing (scripts/install-deps.sh).
# New build folders use ccache when CMAKE_CXX_COMPILER_LAUNCHER=ccache is in the environment.

BUILD      ?= build
BUILD_SAN  ?= build-sanitize
BUILD_FUZZ ?= build-fuzz
GENERATOR  := -G Ninja
CTEST_ARGS ?= --output-on-failure --timeout 600
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local
# make fuzz: seconds per fuzzer, and extra libFuzzer options (e.g. -fork=1 -ignore_crashes=1).
FUZZ_SECONDS ?= 60
FUZZ_FLAGS   ?=
FUZZ_TARGETS := ini sheetargs

.PHONY: all deps configure build run test test-main test-sanitize fuzz bench install package format clean

all: build

deps:
	@./scripts/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@./scripts/run.sh $(BUILD)

test: deps
	$(MAKE) test-main
	$(MAKE) test-sanitize

test-main: build
	ctest --test-dir $(BUILD) -j $(JOBS) $(CTEST_ARGS)

test-sanitize: deps
	cmake -S . -B $(BUILD_SAN) $(GENERATOR) -DCMAKE_BUILD_TYPE=Debug -DALMANIX_SANITIZE=ON -DALMANIX_BENCH=OFF
	cmake --build $(BUILD_SAN) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir $(BUILD_SAN) -j $(JOBS) $(CTEST_ARGS)

# Each fuzzer runs FUZZ_SECONDS from the seeds of tests/fuzz/corpus/<name>/ and the words of
# tests/fuzz/<name>.dict (what it learns stays in $(BUILD_FUZZ)/corpus/<name>/); crashing
# inputs land in tests/fuzz/crashes/<name>/, which make test replays.
fuzz: deps
	cmake -S . -B $(BUILD_FUZZ) $(GENERATOR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DALMANIX_FUZZ=ON \
	  -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	@status=0; for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(BUILD_FUZZ)/corpus/$$t tests/fuzz/crashes/$$t; \
	  echo "== $$t: $(FUZZ_SECONDS) s"; \
	  $(BUILD_FUZZ)/tests/fuzz/almanix_fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 \
	    -dict=tests/fuzz/$$t.dict -artifact_prefix=tests/fuzz/crashes/$$t/ $(FUZZ_FLAGS) \
	    $(BUILD_FUZZ)/corpus/$$t tests/fuzz/corpus/$$t || status=1; \
	done; exit $$status

bench: build
	@./scripts/bench.sh $(BUILD)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/package/*.deb

format:
	git ls-files '*.cpp' '*.h' | xargs -r clang-format -i

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ)
