# Set-up, build and run on Debian 12. See README.md.
BUILD   ?= build
ASAN    ?= build-asan
WINBUILD ?= build-win
JOBS    ?= $(shell nproc)
XVFB    = ./tools/with-xvfb.sh 24
export SDL_AUDIODRIVER ?= dummy

.PHONY: deps build run test test-plain test-asan windows test-windows run-windows bench clean

deps:
	@./tools/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

run: build
	@if [ -x $(BUILD)/drovek-sdl ]; then \
	  cd $(BUILD) && unset SDL_AUDIODRIVER && ./drovek-sdl; \
	else echo "drovek-sdl is not built yet: only the libraries and tests exist."; fi

test-plain: build
	$(XVFB) sh -c "cd $(BUILD) && ctest --output-on-failure -j $(JOBS)"

test-asan: deps
	cmake -S . -B $(ASAN) -DCMAKE_BUILD_TYPE=Debug -DMIRELODE_SANITIZE=ON
	cmake --build $(ASAN) -j $(JOBS)
	$(XVFB) sh -c "cd $(ASAN) && ctest --output-on-failure -j $(JOBS)"

# The Windows program, cross-built; it carries the data library of $(BUILD).
windows: build
	cmake -S . -B $(WINBUILD) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/win32/mingw64.cmake \
	  -DCMAKE_BUILD_TYPE=Release -DMIRELODE_HOST_BUILD=$(abspath $(BUILD))
	cmake --build $(WINBUILD) -j $(JOBS)

# Its smoke tests under wine, on a private virtual X server.
test-windows: windows
	./tests/wine/smoke.sh $(WINBUILD)

# Starts the Windows program under wine on this display.
run-windows: windows
	./win32/run-wine.sh $(WINBUILD)

# Every test, once plainly and once under AddressSanitizer and UBSan, then
# the Windows program's.
test: test-plain test-asan test-windows

# The screen and start-up benchmarks draw, so all run on a virtual display.
bench: build
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	@$(XVFB) sh -c 'for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done'

clean:
	rm -rf $(BUILD) $(ASAN) $(WINBUILD)
