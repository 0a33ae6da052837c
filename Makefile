# Thin wrapper over CMake. `make play`, `make test` and `make package` work on a fresh Debian 12 machine.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
WERROR := $(if $(filter true 1,$(CI)),ON,OFF)

.PHONY: all deps configure build play test bench package clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset release -DTILELEAP_WERROR=$(WERROR) >/dev/null

build: configure
	@cmake --build --preset release -j $(JOBS)

play: build
	./build/release/tileleap play

test: build
	ctest --preset release -j $(JOBS)

bench: build
	@scripts/run-benchmarks build/release/bench

# build/release/tileleap_<version>_<arch>.deb, installing under /usr.
package: build
	@cd build/release && cpack -G DEB

clean:
	rm -rf build
