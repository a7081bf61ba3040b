# The two everyday commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build deps bench clean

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

clean:
	rm -rf $(BUILD_DIR)
