# The project's commands, over CMakePresets.json. Each first installs what the machine lacks.
#
#   make demo               draws a sample map through the registered DLL and prints the picture's path;
#                           MAPS=<folder> PLACE=<lat>,<lon> ZOOM=<12..20> [MAP=<name>] draws a map of your own
#   make pictures           draws the README's two pictures in docs/images/: the sample map and the shift window
#   make dist               puts the DLL, what it loads and the licences into dist/;
#                           HOST_VENDOR=<key> names the editor's vendor in the registry
#   make test               builds and runs every test: under ASan and UBSan, under TSan, and under Wine
#   make lint               checks the format, the layer rule, circles of includes and clang-tidy's findings
#   make format             formats the sources
#   make bench [ONLY=core]  prints each measured figure beside its bar, natively and under Wine
#   make fuzz [ONLY=image]  fuzzes each reader of outside bytes, for SECONDS=600 each
#   make clean              removes what was built here; the cache outside the tree stays

export JOBS ?= $(shell nproc)
SECONDS ?= 600
TESTED := native tsan win32
MAKEFLAGS += --no-print-directory

.PHONY: test dist demo pictures setup lint format bench fuzz clean
.NOTPARALLEL:

# The benchmarks are compiled too, so that they cannot rot. One CTest run spans the presets, to give one summary.
test: $(TESTED:%=build-%)
	cmake --build build/win32 -j $(JOBS) --target benchmarks
	echo 'subdirs($(TESTED))' >build/CTestTestfile.cmake
	ctest --test-dir build -j $(JOBS) --output-on-failure --no-tests=error

dist: setup
	cmake --preset win32 $(if $(HOST_VENDOR),-DHOST_VENDOR='$(HOST_VENDOR)')
	cmake --build build/win32 -j $(JOBS) --target kyr_zav_to_gme
	rm -rf dist
	cmake --install build/win32 --prefix dist --strip

demo: dist
	cmake --build build/win32 -j $(JOBS) --target host sample_map
	@scripts/demo $(if $(MAPS),'$(MAPS)' '$(PLACE)' '$(ZOOM)' '$(MAP)')

pictures: dist
	cmake --build build/win32 -j $(JOBS) --target host sample_map
	@scripts/demo --pictures

setup:
	@scripts/setup

lint: setup
	scripts/lint

format: setup
	scripts/lint --format

bench: setup
	scripts/bench $(ONLY)

fuzz: setup
	scripts/fuzz $(SECONDS) $(ONLY)

clean:
	rm -rf build dist

build-%: setup
	cmake --preset $*
	cmake --build build/$* -j $(JOBS)
