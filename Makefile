# Kelpmill: `make run` opens the app, `make test` runs every test. Both install what is missing.
SHELL := /bin/bash
BUILD := build
BINARY := $(BUILD)/shell/kelpmill
NPM_STAMP := node_modules/.package-lock.json

.PHONY: run test build bench lint deps clean install uninstall

run: build
	$(BINARY)

test:
	@scripts/test.sh

build: deps
	node node_modules/vite/bin/vite.js build --logLevel warn
	cmake -S shell -B $(BUILD)/shell -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKELPMILL_TEST_BUILD=ON > $(BUILD)/cmake.log || (cat $(BUILD)/cmake.log; false)
	cmake --build $(BUILD)/shell -j2 -- --no-print-directory | grep -vE '^\[|^Consolidate|^Scanning' || true
	@test -x $(BINARY)

deps: $(NPM_STAMP)
	@scripts/setup.sh
	@mkdir -p $(BUILD)

# Installing applies patches/ to the installed packages (see patches/README.md).
$(NPM_STAMP): package.json package-lock.json $(wildcard patches/*.patch)
	npm ci --no-audit --no-fund --loglevel=error
	@touch $@

# Each lint step is a lint-NAME target listed in LINT; scripts/test.sh counts each one as a test.
LINT := typecheck eslint import-cycles clang-format clang-tidy
.PHONY: $(addprefix lint-,$(LINT)) lint-steps

lint: $(addprefix lint-,$(LINT))

lint-steps:
	@echo $(LINT)

lint-typecheck: deps
	node node_modules/typescript/bin/tsc --noEmit -p tsconfig.json

lint-eslint: deps
	node node_modules/eslint/bin/eslint.js .

lint-import-cycles: deps
	node scripts/importCycles.mjs

lint-clang-format:
	clang-format --dry-run --Werror shell/src/*.cpp shell/src/*.h shell/tests/*.cpp shell/tools/*.cpp

# Reads the compiler commands of the last `make build`.
lint-clang-tidy:
	@test -f $(BUILD)/shell/compile_commands.json || { echo "clang-tidy needs 'make build' first"; false; }
	ls shell/src/*.cpp shell/tests/*.cpp shell/tools/*.cpp | xargs -P 8 -n 2 clang-tidy -p $(BUILD)/shell --quiet

# Installs the program, its desktop entry, icons and AppStream data under PREFIX; DESTDIR
# stages it elsewhere (for packages).
PREFIX ?= /usr/local
APP_ID := dev.kelpmill.Kelpmill
ICON_SIZES := 16 24 32 48 64 128 256 512

install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD)/shell --prefix "$(PREFIX)"

uninstall:
	rm -f "$(DESTDIR)$(PREFIX)/bin/kelpmill" \
	  "$(DESTDIR)$(PREFIX)/share/applications/$(APP_ID).desktop" \
	  "$(DESTDIR)$(PREFIX)/share/metainfo/$(APP_ID).metainfo.xml" \
	  "$(DESTDIR)$(PREFIX)/share/icons/hicolor/scalable/apps/$(APP_ID).svg" \
	  $(foreach size,$(ICON_SIZES),"$(DESTDIR)$(PREFIX)/share/icons/hicolor/$(size)x$(size)/apps/$(APP_ID).png")

bench: build
	@scripts/bench.sh

clean:
	rm -rf $(BUILD) dist
