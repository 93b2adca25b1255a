# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: 2026 The Klovo developers

# The two commands of the README: `make run` and `make test`.
# Each installs what is missing, builds and then runs the game or the tests.

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD ?= build
RUN_BUILD ?= build-run
ASAN_BUILD ?= build-asan
PACKAGE_BUILD ?= build-package
BENCH_BUILD ?= build-bench
DIST ?= build-dist

.PHONY: run test soak deps test-deps package-deps build-run build build-asan test-normal test-asan dist \
	package \
	check-package check-arch screenshots bench bench-publish format clean

run: build-run
	@if [ -z "$${DISPLAY:-}" ] && [ -z "$${WAYLAND_DISPLAY:-}" ]; then \
		echo "klovo: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); start it from a desktop session."; \
		exit 1; \
	fi
	@./$(RUN_BUILD)/klovo

# Under an emulator (an architecture's chroot through qemu-user) the sanitizer
# build cannot run: LeakSanitizer dies under qemu's ptrace, and AddressSanitizer
# cannot reserve its shadow memory on some guests. There the normal half runs alone.
test:
	@if why=$$(sh tools/emulated.sh); then \
		echo "klovo: $$why: the sanitizer half of make test cannot run under it; the normal half runs alone"; \
		$(MAKE) --no-print-directory test-normal; \
	else \
		$(MAKE) --no-print-directory test-normal test-asan; \
	fi

# What building and playing need; the test, packaging and benchmark tools come
# with their own targets only.
deps:
	@sh tools/deps.sh

test-deps:
	@sh tools/deps.sh test

package-deps:
	@sh tools/deps.sh package

# A player's build: the game alone, configured once (the build reconfigures itself
# when a CMakeLists.txt changes), with no progress lines: only what the compiler
# or CMake warns of shows.
build-run: deps
	@echo "klovo: building the game in $(RUN_BUILD)/"
	@[ -f $(RUN_BUILD)/CMakeCache.txt ] || cmake -S . -B $(RUN_BUILD) --log-level=WARNING \
		-DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
		-DCMAKE_RULE_MESSAGES=OFF -DCMAKE_TARGET_MESSAGES=OFF >/dev/null
	@cmake --build $(RUN_BUILD) -j $(JOBS) --target klovo -- --no-print-directory

# The test builds: every test, a warning in Klovo's own code is an error, and Qt's
# headers are compiled once (KLOVO_PRECOMPILED_HEADERS), as nothing of them is shipped.
build: deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKLOVO_WERROR=ON -DKLOVO_PRECOMPILED_HEADERS=ON
	cmake --build $(BUILD) -j $(JOBS)

build-asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DKLOVO_SANITIZE=ON -DKLOVO_WERROR=ON \
		-DKLOVO_PRECOMPILED_HEADERS=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)

# What the sanitizer build's programs run with: stop at the first report.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# With everything installed, no test may skip for want of a tool (tests/skipped.sh).
test-normal: test-deps build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)
	@sh tests/skipped.sh $(BUILD)

test-asan: test-deps build-asan
	cd $(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)
	@sh tests/skipped.sh $(ASAN_BUILD)

# The event storm at length, in both builds: KLOVO_STORM_ACTIONS actions (200,000
# unless set) from KLOVO_STORM_SEED (drawn from the clock unless set). Then the
# monkey against the real program, KLOVO_MONKEY_SECONDS (600 unless set) in each
# build, from KLOVO_MONKEY_SEED (drawn at random unless set); the memory rule
# holds in the normal build only, as ASan keeps freed memory in quarantine.
KLOVO_MONKEY_SECONDS ?= 600
MONKEY = /usr/bin/python3 tests/outside/monkey/monkey.py --seconds $(KLOVO_MONKEY_SECONDS) \
	$(if $(KLOVO_MONKEY_SEED),--seed $(KLOVO_MONKEY_SEED))
soak: test-deps build build-asan
	@seed=$${KLOVO_STORM_SEED:-$$(date +%s)}; actions=$${KLOVO_STORM_ACTIONS:-200000}; \
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen KLOVO_STORM_SEED=$$seed KLOVO_STORM_ACTIONS=$$actions \
		./tests/test_storm storm && \
	cd $(CURDIR)/$(ASAN_BUILD) && QT_QPA_PLATFORM=offscreen KLOVO_STORM_SEED=$$seed \
		KLOVO_STORM_ACTIONS=$$actions $(SANITIZER_ENV) ./tests/test_storm storm
	$(MONKEY) $(BUILD)/klovo
	$(SANITIZER_ENV) $(MONKEY) --no-rss-rule $(ASAN_BUILD)/klovo

# The release tarball, from the files git tracks: $(DIST)/klovo-VERSION.tar.xz and
# its .sha256. The same files give the same bytes.
dist:
	@sh tools/deps.sh dist
	@sh tools/package/dist.sh $(DIST)

# The Debian package, built by dpkg-buildpackage from the release tarball:
# $(PACKAGE_BUILD)/klovo_VERSION-1_ARCH.deb. The tests are `make test`'s.
package: package-deps
	JOBS=$(JOBS) sh tools/package/build.sh $(PACKAGE_BUILD)

# The package as CI checks it: lintian, its file list, hardening, the unpacked
# binary started under Xvfb, and a second build compared byte for byte.
check-package: package
	JOBS=$(JOBS) sh tools/package/check.sh $(PACKAGE_BUILD) $(PACKAGE_BUILD)-again

# Another architecture (ARCH: arm64, armhf, s390x, i386), as root: cross-built in a
# chroot of this machine's, its offscreen tests run in a chroot of ARCH through
# qemu-user, its pictures and screenshots compared byte for byte with this one's.
check-arch:
	@[ -n "$(ARCH)" ] || { echo "usage: make check-arch ARCH=arm64|armhf|s390x|i386"; exit 2; }
	@sh tools/deps.sh arch
	JOBS=$(JOBS) sh tools/checkarch.sh $(ARCH)

# The README's pictures, rendered offscreen from fixed draws.
screenshots: build
	./$(BUILD)/tools/screenshots/klovo_screenshots docs/screenshots

# The game against the toolkit's floor, each under a private X server. The report
# goes to $(BENCH_BUILD)/benchmarks.md; a missed target fails the run, naming it.
bench:
	@sh tools/deps.sh bench
	cmake -S . -B $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DKLOVO_BENCH=ON
	cmake --build $(BENCH_BUILD) -j $(JOBS) --target klovo klovo_floor klovo_floor_animated klovo_mapwatch \
		klovo_feel klovo_layout_facts
	/usr/bin/python3 bench/run.py $(BENCH_BUILD) $(BENCH_BUILD)/benchmarks.md

# The last report of `make bench` into docs/, to be committed.
bench-publish:
	@[ -f $(BENCH_BUILD)/benchmarks.md ] && [ -f $(BENCH_BUILD)/benchmark-latency.png ] || \
		{ echo "klovo: no report in $(BENCH_BUILD)/: run make bench first"; exit 1; }
	cp $(BENCH_BUILD)/benchmarks.md $(BENCH_BUILD)/benchmark-latency.png docs/

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf $(RUN_BUILD) $(BUILD) $(ASAN_BUILD) $(PACKAGE_BUILD) $(PACKAGE_BUILD)-again $(BENCH_BUILD) \
		$(DIST)
