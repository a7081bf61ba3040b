# The two everyday commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
DEB_BUILD_DIR ?= build-deb
JOBS ?= $(shell nproc)

.PHONY: run test build deps bench deb deb-check clean translations-update

deps:
	scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	$(BUILD_DIR)/bin/quarrow

test: build
	scripts/with-test-postgres.sh ctest --test-dir $(BUILD_DIR) --output-on-failure -j $(JOBS)

# Every benchmark, on both engines: beside a throw-away PostgreSQL, as the tests run.
bench: build
	scripts/with-test-postgres.sh sh -c 'status=0; \
		for b in $(BUILD_DIR)/bench/bench_*; do [ -f "$$b" ] || continue; "$$b" || status=1; done; exit $$status'

# The Debian package, from a Release build of the installed programs only (no tests, no benchmarks).
deb: deps
	cmake -S . -B $(DEB_BUILD_DIR) -DCMAKE_BUILD_TYPE=Release -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON
	cmake --build $(DEB_BUILD_DIR) -j $(JOBS) --target quarrow quarrow-cli
	cd $(DEB_BUILD_DIR) && cpack -G DEB

# The package installed into a clean Debian 12 chroot and run there (root, network on first run).
deb-check:
	scripts/check-deb.sh

clean:
	rm -rf $(BUILD_DIR)

# Brings the English catalogues up to date with the sources' texts (then translate what is unfinished).
translations-update:
	scripts/update-translations.sh
