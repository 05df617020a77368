# Turns a file into a C++ source that defines `const std::string <name>` with its exact bytes, so
# that tests read golden files the same way on every platform.
function(loadout_embed_file name input output)
  file(READ "${input}" hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," chars "${hex}")
  file(WRITE "${output}"
    "#include <string>\nnamespace loadout::test {\nextern const std::string ${name};\n"
    "static const char ${name}Bytes[] = {${chars} 0};\n"
    "const std::string ${name}(${name}Bytes, sizeof ${name}Bytes - 1);\n}\n")
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${input}")
endfunction()
