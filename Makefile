# make run   installs what is missing, builds, and starts the game
# make test  installs what is missing, builds, and runs every test
# make bench builds and runs the benchmarks
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps build run test test-sanitize bench clean

all: build

deps:
	@bash tools/install-deps.sh

build: deps
	@[ -f $(BUILD_DIR)/CMakeCache.txt ] || cmake -S . -B $(BUILD_DIR) $(CMAKE_FLAGS)
	@cmake --build $(BUILD_DIR) -j$(JOBS)

run: build
	@if [ -z "$$PEXMORA_HEADLESS" ] && [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: start a desktop session, or run headless with 'PEXMORA_HEADLESS=1 make run' (or under 'xvfb-run make run')."; \
	  exit 1; \
	fi
	cd $(BUILD_DIR)/run && ./pexmora

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j$(JOBS)

# Every test again under the address and undefined-behaviour sanitizers, with
# leak checking (only third-party libraries' leaks are suppressed:
# tests/lsan.supp); the computer-player soak plays a shorter game there.
# Without a display the tests that need one skip themselves.
SANITIZE_DIR ?= build-sanitize
SANITIZE_ENV = PEXMORA_HEADLESS=1 PEXMORA_SOAK_FRAMES=3000 \
	  ASAN_OPTIONS=detect_leaks=1 LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
test-sanitize: deps
	@[ -f $(SANITIZE_DIR)/CMakeCache.txt ] || cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPEXMORA_SANITIZE=ON
	@cmake --build $(SANITIZE_DIR) -j$(JOBS)
	cd $(SANITIZE_DIR) && $(SANITIZE_ENV) ctest --output-on-failure -j$(JOBS)

bench: build
	@cmake --build $(BUILD_DIR) --target bench

clean:
	rm -rf $(BUILD_DIR)
