# brenmoor_fuzzer(<corpus name> <source> <libraries...>)
