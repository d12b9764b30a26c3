set(_ludo_san -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
add_compile_options(${_ludo_san})
add_link_options(${_ludo_san})
