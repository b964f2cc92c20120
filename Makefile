# The two commands a newcomer needs: `make run` and `make test`.
BUILD      ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
KILL_ROUNDS ?= 2000
JOBS       ?= $(shell nproc)
CMAKE_GEN  := -G Ninja
ARGS       ?=

.PHONY: deps configure build run backend test test-asan fuzz bench playtest clean format

deps:
	@./scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The game with the local backend beside it (started on backend.endpoint, stopped when the game ends).
run: build
	./scripts/backend.sh $(BUILD) run $(ARGS)

# The local backend alone, in the foreground.
backend: build
	./scripts/backend.sh $(BUILD) alone

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

test-asan: deps
	@cmake -S . -B $(ASAN_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=Debug -DTQ_SANITIZE=ON -DTQ_DEV_BUILD=ON -DTQ_BUILD_BENCH=OFF > /dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --output-on-failure -j $(JOBS)

# Each fuzz target for FUZZ_SECONDS (side by side), after KILL_ROUNDS rounds of the store's kill test.
fuzz: deps
	@cmake -S . -B $(FUZZ_BUILD) $(CMAKE_GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DTQ_FUZZ=ON -DTQ_BUILD_BENCH=OFF > /dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target tq_fuzzers tests_platform
	TQ_KILL_ROUNDS=$(KILL_ROUNDS) $(FUZZ_BUILD)/tests/platform/tests_platform --gtest_filter='PreferenceStore.Killed*' --gtest_brief=1
	./scripts/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The bot on every shipped stage with each policy over SEEDS seeds, side by side on JOBS processes:
# build/reports/playtest.csv, playtest.svg and a summary (STAGES="1 2 3" for a few).
SEEDS    ?= 20
POLICIES ?= hint,random,greedy
STAGES   ?=
playtest: build
	./scripts/playtest.sh $(BUILD) $(SEEDS) $(JOBS) $(POLICIES) "$(STAGES)"

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

format:
	@find src tests bench tools -name '*.cpp' -o -name '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
