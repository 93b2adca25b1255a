# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# The two commands of the README: `make run` and `make test`.
# Each installs what is missing, builds and then runs the game or the tests.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
ASAN_BUILD ?= build-asan
PACKAGE_BUILD ?= build-package
BENCH_BUILD ?= build-bench

.PHONY: run test soak deps build build-asan test-normal test-asan package screenshots bench format clean

run: build
	@if [ -z "$${DISPLAY:-}" ] && [ -z "$${WAYLAND_DISPLAY:-}" ]; then \
		echo "klovo: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop session."; \
		exit 1; \
	fi
	./$(BUILD)/klovo

test: test-normal test-asan

deps:
	@sh tools/deps.sh

build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKLOVO_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)

test-normal: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

test-asan: build-asan
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen \
		ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
		ctest --output-on-failure -j $(JOBS)

# The event storm at length, in both builds: KLOVO_STORM_ACTIONS actions (200,000
# unless set) from KLOVO_STORM_SEED (drawn from the clock unless set). Then the
# monkey against the real program, KLOVO_MONKEY_SECONDS (600 unless set) in each
# build, from KLOVO_MONKEY_SEED (drawn at random unless set); the memory rule
# holds in the normal build only, as ASan keeps freed memory in quarantine.
KLOVO_MONKEY_SECONDS ?= 600
MONKEY = /usr/bin/python3 tests/monkey/monkey.py --seconds $(KLOVO_MONKEY_SECONDS) \
	$(if $(KLOVO_MONKEY_SEED),--seed $(KLOVO_MONKEY_SEED))
soak: build build-asan
	@seed=$${KLOVO_STORM_SEED:-$$(date +%s)}; actions=$${KLOVO_STORM_ACTIONS:-200000}; \
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen KLOVO_STORM_SEED=$$seed KLOVO_STORM_ACTIONS=$$actions \
		./tests/test_storm storm && \
	cd $(CURDIR)/$(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen KLOVO_STORM_SEED=$$seed \
		KLOVO_STORM_ACTIONS=$$actions ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ./tests/test_storm storm
	$(MONKEY) $(BUILD)/klovo
	ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
		LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
		UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 $(MONKEY) --no-rss-rule $(ASAN_BUILD)/klovo

# A .deb of a Release build, its dependencies computed by dpkg-shlibdeps.
package: deps
	@sh tools/deps.sh dpkg-dev file binutils
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	cd $(PACKAGE_BUILD) && cpack

# The README's pictures, rendered offscreen from fixed draws.
screenshots: build
	./$(BUILD)/tools/screenshots/klovo_screenshots docs/screenshots

# The game against the toolkit's floor, each under a private X server.
bench: deps
	@sh tools/deps.sh xdotool libx11-dev python3
	@sh tools/deps.sh libxtst-dev libxdamage-dev python3-matplotlib
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DKLOVO_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target klovo klovo_floor klovo_floor_animated klovo_mapwatch \
		klovo_feel
	/usr/bin/python3 bench/run.py $(BENCH_BUILD) docs/benchmarks.md

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(PACKAGE_BUILD) $(BENCH_BUILD)
