# Set-up, build and run on Debian 12. See README.md.
BUILD   ?= build
ASAN    ?= build-asan
WINBUILD ?= build-win
FUZZ    ?= build-fuzz
# Seconds each fuzz target runs in `make fuzz` (less when the step would take over 8 minutes).
FUZZ_SECONDS ?= 60
JOBS    ?= $(shell nproc)
XVFB    = ./tools/with-xvfb.sh 24
export SDL_AUDIODRIVER ?= dummy

.PHONY: deps build run test test-plain test-asan windows test-windows run-windows fuzz bench clean

deps:
	@./tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/drovek-sdl ]; then \
	  cd $(BUILD) && unset SDL_AUDIODRIVER && ./drovek-sdl; \
	else echo "drovek-sdl is not built yet: only the libraries and tests exist."; fi

# Each test binary also as one process in shuffled orders: a test that
# leans on what another left behind fails here.
SHUFFLE_SEEDS ?= 1 3 5
test-plain: build
	$(XVFB) sh -c "cd $(BUILD) && ctest --output-on-failure -j $(JOBS)"
	@for seed in $(SHUFFLE_SEEDS); do for t in unit_tests sdl_tests; do \
	  echo "== $$t, one process, shuffled with seed $$seed"; \
	  $(XVFB) sh -c "cd $(BUILD) && ./tests/$$t --gtest_shuffle --gtest_random_seed=$$seed --gtest_brief=1" || exit 1; \
	done; done

test-asan: deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DMIRELODE_SANITIZE=ON
	cmake --build $(ASAN) -j $(JOBS)
	$(XVFB) sh -c "cd $(ASAN) && ctest --output-on-failure -j $(JOBS)"

# The Windows program, cross-built; it carries the data library of $(BUILD).
windows: build
	cmake -S . -B $(WINBUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/win32/mingw64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DMIRELODE_HOST_BUILD=$(abspath $(BUILD))
	cmake --build $(WINBUILD) -j $(JOBS)

# Every reader of outside data under libFuzzer (clang), ASan and UBSan: each
# target over its corpus, then for a bounded time.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B $(FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DMIRELODE_FUZZ=ON
	cmake --build $(FUZZ) -j $(JOBS) --target fuzzers
	./tests/fuzz/run.sh $(FUZZ) $(FUZZ_SECONDS) $(JOBS)


# Its smoke tests under wine, on a private virtual X server.
test-windows: windows
	./tests/wine/smoke.sh $(WINBUILD)

# Starts the Windows program under wine on this display.
run-windows: windows
	./win32/run-wine.sh $(WINBUILD)

# Every test, once plainly and once under AddressSanitizer and UBSan, then
# the fuzz targets, then the Windows program's.
test: test-plain test-asan fuzz test-windows

# The screen and start-up benchmarks draw, so all run on a virtual display.
bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@$(XVFB) sh -c 'for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done'

clean:
	rm -rf $(BUILD) $(ASAN) $(WINBUILD) $(FUZZ)
