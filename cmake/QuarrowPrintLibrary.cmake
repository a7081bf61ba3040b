# quarrow_add_print_library(name source...)
# A print library exports one C function, PrtDllEntry, and nothing else: all three libraries use that
# name, and the program binds each privately (dlopen with RTLD_LOCAL), so no other symbol may leak.
function(quarrow_add_print_library name)
    add_library(${name} SHARED ${ARGN})
    set_target_properties(${name} PROPERTIES
        CXX_VISIBILITY_PRESET hidden
        C_VISIBILITY_PRESET hidden
        VISIBILITY_INLINES_HIDDEN ON)
endfunction()
