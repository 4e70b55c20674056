/*
 * Prints the name of the broken property on standard error, then aborts so the fuzzer keeps that
 * input.
 */
#include "fuzz_input.h"

#include <cstdio>
#include <cstdlib>

namespace gandrola::fuzz {

void Broken(const char* property) {
  std::fprintf(stderr, "property broken: %s\n", property);
  std::abort();
}

}  // namespace gandrola::fuzz
