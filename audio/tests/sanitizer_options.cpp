// Under the sanitizers only: full malloc stacks, so that scripts/lsan.supp can name the exact
// frames of what Qt's sample cache leaves behind instead of the Qt containers everything
// allocates through.
extern "C" const char* __asan_default_options() {
  return "fast_unwind_on_malloc=0";
}
