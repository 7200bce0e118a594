# Deepfold: `make play` to play, `make test` to run every test. Both install what is missing first.
BUILD     ?= build
JOBS      ?= $(shell nproc)
CMAKE_GEN := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")
WERROR    := $(if $(CI),ON,OFF)

.PHONY: deps build test play sanitize fuzz soak bench balance clean

deps:
	@scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDEEPFOLD_WERROR=$(WERROR) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The game's window, with the shipped data and the player's own profile. Without a display it says
# so and fails (status 1): deepfold-cli plays and draws the game headless.
play: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display (DISPLAY and WAYLAND_DISPLAY are empty): deepfold-cli plays and draws the game without one, see $(BUILD)/bin/deepfold-cli --help"; \
	  exit 1; fi
	@$(BUILD)/bin/deepfold --data data

# The same tests, built with the address and undefined-behaviour sanitizers.
sanitize: deps
	@cmake -S . -B build-sanitize $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DDEEPFOLD_WERROR=$(WERROR) \
	  -DDEEPFOLD_SANITIZE=address,undefined -DDEEPFOLD_BENCH=OFF >/dev/null
	@cmake --build build-sanitize -j $(JOBS)
	@ctest --test-dir build-sanitize --output-on-failure -j $(JOBS)

# libFuzzer targets, built with clang into build-fuzz/bin/fuzz_*.
fuzz: deps
	@CXX=clang++ cmake -S . -B build-fuzz $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DDEEPFOLD_FUZZ=ON -DDEEPFOLD_BENCH=OFF >/dev/null
	@cmake --build build-fuzz -j $(JOBS) --target $(patsubst fuzz/%.cpp,fuzz_%,$(wildcard fuzz/*.cpp))

# The long runs the default tests keep short: the store's kill test with 1,000 kills (60 in `make test`).
soak: build
	@DEEPFOLD_KILLS=1000 $(BUILD)/bin/test_engine --gtest_filter='SqlitePrefsStoreCrashTest.*'

# docs/balance.md's figures and docs/balance.png, from simulate with the doc's seed and attempts.
balance: build
	@python3 tools/balance-doc.py run $(BUILD)/bin/deepfold-cli

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) build-sanitize build-fuzz
