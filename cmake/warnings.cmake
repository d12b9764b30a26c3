# Warnings for every target of this project (not for third-party code).
add_compile_options(-Wall -Wextra -Wpedantic -Wno-missing-field-initializers)
