# Front door: every target installs what is missing, configures and builds first.
BUILD ?= build
ASAN_BUILD ?= build-asan
# Compile jobs at once: one per processor as far as the available memory holds them.
JOBS ?= $(shell bash scripts/jobs.sh)
CMAKE_FLAGS ?=

.PHONY: deps configure build demo test test-asan test-generic bench clean

deps:
	@bash scripts/deps.sh

$(BUILD)/build.ninja:
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Builds the demo program alone (the tests and tools are built by `make test` and their own
# targets), then runs it.
demo: configure
	cmake --build $(BUILD) --target zeldemo -j $(JOBS)
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display: running the demo on a virtual X display"; scripts/on-xvfb.sh $(BUILD)/demo/zeldemo; \
	else $(BUILD)/demo/zeldemo; fi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-asan: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZEL_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
	  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp \
	  ctest --output-on-failure -j $(JOBS)

# The same tests in a build with only the system layer's generic pieces (no X11 presenter,
# no SIMD kernels, no huge pages, the portable Extended and 128-bit integer).
GENERIC_BUILD ?= build-generic
test-generic: deps
	GENERIC_BUILD=$(GENERIC_BUILD) JOBS=$(JOBS) bash scripts/test-generic.sh

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(GENERIC_BUILD)

# The form-description reader under libFuzzer (clang, AddressSanitizer, UBSan, LeakSanitizer),
# a build of its own in $(FUZZ_BUILD); runs for FUZZ_SECONDS with FUZZ_JOBS workers and fails
# on any finding (crash, leak, hang, sanitizer report), which it leaves in
# $(FUZZ_BUILD)/fuzz-run/artifacts.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_JOBS ?= 1
FUZZ_CXX ?= clang++-14

.PHONY: fuzz
fuzz: deps
	cmake -S fuzz -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=$(FUZZ_CXX)
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	bash fuzz/run.sh $(FUZZ_BUILD)/fuzz_read_component $(FUZZ_SECONDS) $(FUZZ_JOBS)
	bash fuzz/run.sh $(FUZZ_BUILD)/fuzz_canvas $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The API reference of the Qt faces and the components, by Doxygen (installed from Debian when
# missing) into $(BUILD)/apidocs/html; fails on any undocumented public member of the faces.
.PHONY: apidocs
apidocs:
	bash scripts/apidocs.sh $(abspath $(BUILD))/apidocs

# The README's pictures, drawn by zelrender into docs/img (no display needed).
.PHONY: docs
docs: configure
	cmake --build $(BUILD) --target zelrender -j $(JOBS)
	bash docs/make-pictures.sh $(BUILD)/tools/zelrender/zelrender

# Benchmarks, in a Release build of their own in $(BENCH_BUILD). `bench` runs the benchmark
# program on Qt's offscreen platform and ends with a table of ratios; `bench-demo` runs the
# demo on a virtual X display for DURATION seconds (default 30) and reports its frames and
# CPU time per second.
BENCH_BUILD ?= build-bench

.PHONY: bench-configure bench-demo
bench-configure: deps
	cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DZEL_BUILD_TESTS=OFF $(CMAKE_FLAGS)

bench: bench-configure
	cmake --build $(BENCH_BUILD) --target bench -j $(JOBS)

bench-demo: bench-configure
	cmake --build $(BENCH_BUILD) --target zeldemo demo_probe panels_probe zelqmlscene ZelQuick ZelQuickPlugin -j $(JOBS)
	bash scripts/bench-demo.sh $(BENCH_BUILD)

# The demo's form on virtual X displays, its controls worked at random for DURATION seconds
# (default 600; not part of the tests) in three runs side by side (memo edits; the other
# controls; every kind with the dialogs): fails on any unexpected error, on 1 MiB or more of
# resident-memory growth after the warm-up, on actions that did not reach their widgets, and
# in the first two runs on a steady growth of the heap in use above 200 bytes a second. SEED
# repeats a run's random actions. `valgrind` runs the
# real demo under memcheck for VALGRIND_SECONDS (default 30) and closes its window as a user
# does; it fails on any memcheck error or lost block. Both build in $(SOAK_BUILD).
SOAK_BUILD ?= build-soak
VALGRIND_SECONDS ?= 30

.PHONY: soak valgrind
soak: deps
	cmake -S . -B $(SOAK_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(SOAK_BUILD) --target zelsoak -j $(JOBS)
	bash scripts/soak.sh $(SOAK_BUILD)/soak/zelsoak $(or $(DURATION),600) $(SOAK_BUILD)/soak.log $(SEED)

valgrind: deps
	cmake -S . -B $(SOAK_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(SOAK_BUILD) --target zeldemo xclose -j $(JOBS)
	bash scripts/valgrind-demo.sh $(SOAK_BUILD)/demo/zeldemo $(SOAK_BUILD)/tests/demo/xclose $(VALGRIND_SECONDS) $(SOAK_BUILD)/valgrind

# Other platforms, each cross-built here from Debian's packages by a script that installs what
# it needs (README, "Platforms"). test-arm64 runs the suite under qemu-user, test-i386 on this
# kernel; both leave out the tests that need an X display or the accessibility bus and count
# them. `windows` builds Qt and the libraries for Windows once into a cache folder outside the
# tree, then the project, runs the tests under Wine and the demo under Wine on a virtual display.
.PHONY: test-arm64 test-i386 windows
test-arm64:
	JOBS=$(JOBS) bash scripts/cross-linux.sh arm64 build-arm64

test-i386:
	JOBS=$(JOBS) bash scripts/cross-linux.sh i386 build-i386

windows:
	JOBS=$(JOBS) bash scripts/windows.sh build-windows
