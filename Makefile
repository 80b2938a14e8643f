# The project's commands, over CMakePresets.json. Each first installs what the machine lacks.
#
#   make test               builds and runs every test: under ASan and UBSan, under TSan, and under Wine
#   make lint               checks the format, the layer rule and clang-tidy's findings
#   make format             formats the sources
#   make bench [ONLY=core]  prints each measured figure beside its bar, natively and under Wine
#   make clean              removes what was built here; the cache outside the tree stays

export JOBS ?= $(shell nproc)
TESTED := native tsan win32
MAKEFLAGS += --no-print-directory

.PHONY: test setup lint format bench clean
.NOTPARALLEL:

# The benchmarks are compiled too, so that they cannot rot. One CTest run spans the presets, to give one summary.
test: $(TESTED:%=build-%)
	cmake --build build/win32 -j $(JOBS) --target benchmarks
	echo 'subdirs($(TESTED))' >build/CTestTestfile.cmake
	ctest --test-dir build -j $(JOBS) --output-on-failure --no-tests=error

setup:
	@scripts/setup

lint: setup
	scripts/lint

format: setup
	scripts/lint --format

bench: setup
	scripts/bench $(ONLY)

clean:
	rm -rf build dist

build-%: setup
	cmake --preset $*
	cmake --build build/$* -j $(JOBS)
