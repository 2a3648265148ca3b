# make run   installs what is missing, builds the game, Sonavox and the files
#            they load (the `player` target), and starts the game
# make test  installs what is missing, builds everything, and runs every test
# make bench builds everything and runs the benchmarks
# make build installs what is missing and builds everything
# make test SANITIZE=1 builds and runs every test under the sanitizers (also: make test-sanitize)
# make test UBSAN=1    builds and runs every test under the undefined-behaviour checks (CI)
# make check-clang     compiles every source with clang, without code or links (CI)
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# Many tests wait on the game's real-time frame clock rather than compute:
# twice as many test processes as processors keep the processors busy.
TEST_JOBS ?= $(shell echo $$(( $$(nproc) * 2 )))
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps configure build run test test-sanitize bench check-clang clean

all: build

deps:
	@bash tools/install-deps.sh

# A new build folder is made with Ninja where it is installed (it checks an
# unchanged tree in a fraction of a second); a folder made before keeps the
# generator it was made with (`make clean` and a build move it to Ninja).
configure: deps
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || \
	  cmake -S . -B $(BUILD_DIR) $$(command -v ninja >/dev/null && echo -G Ninja) $(CMAKE_FLAGS)

build: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS)

# The player's build: the game, Sonavox and what they load from the run
# folder; the tests and benchmarks wait for `make test` and `make bench`. A
# build folder made by Make rather than Ninja learns of a target that the
# tree gained (as `player` once was) only when it is generated again: it is
# brought up to date first, as its own build of everything would do.
run: configure
	@[ ! -f $(BUILD_DIR)/Makefile ] || $(MAKE) --no-print-directory -s -C $(BUILD_DIR) cmake_check_build_system
	@cmake --build $(BUILD_DIR) -j$(JOBS) --target player
	@if [ -z "$$PEXMORA_HEADLESS" ] && [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: start a desktop session, or run headless with 'PEXMORA_HEADLESS=1 make run' (or under 'xvfb-run make run')."; \
	  exit 1; \
	fi
	cd $(BUILD_DIR)/run && ./pexmora

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j$(TEST_JOBS)

# SANITIZE=1 builds into build-sanitize under the address and undefined-
# behaviour sanitizers and runs every test there with leak checking (only
# third-party libraries' leaks are suppressed: tests/lsan.supp); the
# computer-player soak plays a shorter game there (CTest sets the
# sanitizers' options itself).
ifeq ($(SANITIZE),1)
BUILD_DIR := build-sanitize
CMAKE_FLAGS += -DPEXMORA_SANITIZE=ON
endif
# UBSAN=1 builds into build-ubsan with the undefined-behaviour sanitizer (its
# first report stops the program) and the standard library's assertions, and
# runs every test there. CI runs `make test WERROR=1 UBSAN=1` under a virtual
# display, so the window tests run too. The program `make run` starts is
# built without them, in build.
ifeq ($(UBSAN),1)
BUILD_DIR := build-ubsan
CMAKE_FLAGS += -DPEXMORA_UBSAN=ON
endif
ifeq ($(WERROR),1)
CMAKE_FLAGS += -DPEXMORA_WERROR=ON
endif
test-sanitize:
	@$(MAKE) test SANITIZE=1

bench: build
	@cmake --build $(BUILD_DIR) --target bench

# check-clang compiles every translation unit of the tree (the programs, the
# tests, the benchmarks and the fuzz targets) with clang, but only as far as
# its errors: the precompiled headers are made, then each unit is checked
# with clang -fsyntax-only (tools/clang-syntax.cmake); no code is made and
# nothing is linked, so that a change only clang refuses fails at a fraction
# of a build's cost. The folder is configured again each time (at once when
# nothing changed), so that new files are checked too.
CLANG_CHECK_DIR ?= build-clang-check
check-clang: deps
	@CC=clang CXX=clang++ cmake -S . -B $(CLANG_CHECK_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_EXPORT_COMPILE_COMMANDS=ON -DPEXMORA_FUZZ=OFF >/dev/null
	@cmake -DDB=$(CLANG_CHECK_DIR)/compile_commands.json -DOUT=$(CLANG_CHECK_DIR)/syntax/build.ninja \
	  -P tools/clang-syntax.cmake
	@ninja -C $(CLANG_CHECK_DIR)/syntax -k 0 -j$(JOBS)

clean:
	rm -rf $(BUILD_DIR)
