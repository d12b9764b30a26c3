# Warnings for every target of this project (not for third-party code).
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)

# mingw-w64's GCC 12 at -O2 warns inside libstdc++'s own inlined string and vector code
# (std::string's operator+ "may overlap", a vector's emplace_back "outside array bounds") where
# our code does nothing unusual; the native GCC 12 does not. As warnings are errors, those two
# are turned off for the Windows builds only.
if(MINGW)
  add_compile_options(-Wno-restrict -Wno-array-bounds)
endif()
