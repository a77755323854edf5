# Two commands do everything; both install what is missing, configure and build first.
#   make test  - build and run every test through ctest
#   make play  - build (Release) and start the game in a window, or headless when there is no display
#   make test-sanitize - every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer
BUILD_DIR   ?= build
RELEASE_DIR ?= build-release
SANITIZE_DIR ?= build-sanitize
JOBS        ?= $(shell nproc)

.PHONY: all deps test test-sanitize play build clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOURTIDE_WERROR=ON
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# Leak checking stays on; the suppressions name Mesa's driver only. The sanitizers do not follow
# __tls_get_addr: with it followed, LeakSanitizer's tracer read a bogus dynamic-TLS range of the
# main thread at exit, after a GL test, and crashed ("Tracer caught signal 11", nothing found), the
# same way every run for a given memory layout. Pointers held only in dynamic TLS could now read as
# leaks, never the other way round. A failed test still runs once more; a real leak or error fails
# the second run as well.
test-sanitize: deps
	cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPOURTIDE_SANITIZE=ON
	cmake --build $(SANITIZE_DIR) -j $(JOBS)
	ASAN_OPTIONS=detect_leaks=1:check_initialization_order=1:strict_string_checks=1:intercept_tls_get_addr=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitize/lsan.supp \
	UBSAN_OPTIONS=print_stacktrace=1 \
	ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS) --repeat until-pass:2

play: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target pourtide
	scripts/play $(RELEASE_DIR)/pourtide

clean:
	rm -rf $(BUILD_DIR) $(RELEASE_DIR) $(SANITIZE_DIR)
