# cmake -DIN=file -DOUT=header -DNAME=symbol -P embed_file.cmake: writes the
# file's bytes as `inline constexpr unsigned char NAME[] = {...};`, for the
# web build, whose assembler cannot include a binary file.
file(READ "${IN}" hex HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n" bytes "${bytes}")
file(WRITE "${OUT}.tmp" "#pragma once\n// Generated from ${IN}.\ninline constexpr unsigned char ${NAME}[] = {\n${bytes}};\n")
file(RENAME "${OUT}.tmp" "${OUT}")
