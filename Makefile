# Two commands do everything; both install what is missing, configure and build first.
#   make test  - build and run every test through ctest
#   make play  - build (Release) and start the game in a window, or headless when there is no display
BUILD_DIR   ?= build
RELEASE_DIR ?= build-release
JOBS        ?= $(shell nproc)

.PHONY: all deps test play build clean

all: build

deps:
	@scripts/install-deps

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

play: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target pourtide
	scripts/play $(RELEASE_DIR)/pourtide

clean:
	rm -rf $(BUILD_DIR) $(RELEASE_DIR)
