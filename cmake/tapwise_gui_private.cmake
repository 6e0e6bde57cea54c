# Qt's private Gui module, which switches accessibility on through the platform as Qt's own
# accessibility tests do (the typing area's accessibility test and its fuzzer). Qt 6.10 and later
# define a private module's target only when it is asked for as a component; earlier Qt defines it
# with the public module and may have no such component, hence the quiet request and the check
# after it. That these are tied to the Qt they were built with is known and wanted, so Qt need not
# warn of it.
if(NOT TARGET Qt6::GuiPrivate)
    set(QT_NO_PRIVATE_MODULE_WARNING ON)
    find_package(Qt6 QUIET COMPONENTS GuiPrivate)
endif()
if(NOT TARGET Qt6::GuiPrivate)
    message(FATAL_ERROR "The typing area's accessibility test and fuzzer need Qt's private Gui "
                        "headers (Debian: qt6-base-private-dev)")
endif()
