# Almanix: set-up, build, run, test, benchmark.
# Every target first installs the Debian packages that are missing (scripts/install-deps.sh).

BUILD      ?= build
BUILD_SAN  ?= build-sanitize
GENERATOR  := -G Ninja
CTEST_ARGS ?= --output-on-failure --timeout 600
JOBS       ?= $(shell nproc)
PREFIX     ?= /usr/local

.PHONY: all deps configure build run test test-main test-sanitize bench install package format clean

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
	ASAN_OPTIONS=detect_leaks=0 UBSAN_OPTIONS=print_stacktrace=1 \
	  ctest --test-dir $(BUILD_SAN) -j $(JOBS) $(CTEST_ARGS)

bench: build
	@./scripts/bench.sh $(BUILD)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

package: build
	cd $(BUILD) && cpack -G DEB
	@ls $(BUILD)/package/*.deb

format:
	find astro lunar almanac ephemeris platform tools app sheet tests bench -name '*.cpp' -o -name '*.h' 2>/dev/null \
	  | xargs -r clang-format -i

clean:
	rm -rf $(BUILD) $(BUILD_SAN)
