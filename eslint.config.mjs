// ESLint for the page's script and the Node tests and benchmark: the recommended rules, and those
// that catch what has gone wrong here, run by the ci preset's lint tests with no warning allowed.
// The packages stand where `npm ci --prefix tests` puts them, as the lock file pins them.
import { createRequire } from "node:module";

const require = createRequire(new URL("./tests/package.json", import.meta.url));
const js = require("@eslint/js");
const globals = require("globals");

export default [
  { ignores: ["tests/node_modules/**", "build*/**"] },
  {
    files: ["page/**/*.js"],
    ...js.configs.recommended,
    languageOptions: { ecmaVersion: 2022, sourceType: "module", globals: globals.browser },
  },
  // The page's modules share one scope once bundled: a name that hides another is a fault there.
  { files: ["page/**/*.js"], rules: { "no-shadow": "error" } },
  {
    files: ["tests/**/*.mjs", "bench/**/*.mjs"],
    ...js.configs.recommended,
    languageOptions: { ecmaVersion: 2022, sourceType: "module", globals: { ...globals.node, ...globals.browser } },
  },
  {
    files: ["page/**/*.js", "tests/**/*.mjs", "bench/**/*.mjs"],
    rules: {
      "no-unused-vars": ["error", { args: "after-used", caughtErrors: "none" }],
      "no-undef": "error",
      "no-implicit-globals": "error",
      "prefer-const": "error",
      "no-var": "error",
      eqeqeq: "error",
      "no-use-before-define": ["error", { functions: false, classes: true, variables: true }],
      "require-atomic-updates": "error",
      "no-unmodified-loop-condition": "error",
      "no-unreachable-loop": "error",
      "no-constructor-return": "error",
      "no-self-compare": "error",
      "no-template-curly-in-string": "error",
      "array-callback-return": "error",
    },
  },
  // A test's helpers may name what the module sets up further down, for when they run.
  {
    files: ["tests/**/*.mjs", "bench/**/*.mjs"],
    rules: { "no-use-before-define": ["error", { functions: false, variables: false }] },
  },
];
