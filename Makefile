# Two commands for a newcomer: `make run` and `make test`. Both install what is
# missing, configure into build/ with CMake + Ninja and build.
BUILD      ?= build
CMAKE_ARGS ?=
# CI builds only to test: skip compiling every view to C++ ahead of time (the views still
# load and are checked by the screen tests; only start-up is a little slower), and compile
# with light optimisation and no debug information, which takes about half the compile time
# of the default -O2 -g on a two-core machine.
ifeq ($(CI),true)
CMAKE_ARGS += -DQUORVY_QML_CACHEGEN=OFF -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG"
endif
JOBS       ?= $(shell nproc)

.PHONY: all setup configure build run test bench server package clean load

all: build

setup:
	@./scripts/setup-deps.sh

$(BUILD)/build.ninja: | setup
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_ARGS)

configure: setup $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Starts the program; without a display it runs under xvfb-run.
run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then $(BUILD)/bin/quorvy $(ARGS); \
	else xvfb-run -a -s "-screen 0 1600x1000x24" $(BUILD)/bin/quorvy $(ARGS); fi

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS) --timeout 600

bench: build
	@./scripts/run-benchmarks.sh $(BUILD)

# Two Debian packages in $(BUILD)/: quorvy_*.deb (the program) and quorvy-server_*.deb.
package: build
	cd $(BUILD) && cpack -G DEB

server: build
	$(BUILD)/bin/quorvy-server $(ARGS)

# The realtime match path under load: builds only the server and bench/quorvy-load, then starts a
# server and plays Tic Tac Toe between 1,000 WebSocket clients (see bench/quorvy-load/README.md).
LOAD_ARGS ?= --clients 1000 --duration 10
load: configure
	cmake --build $(BUILD) --target quorvy-load -j $(JOBS)
	$(BUILD)/bin/quorvy-load $(LOAD_ARGS)

clean:
	rm -rf $(BUILD)
