# Fails the configuration when a core source includes a widget or print-support
# header, so the core stays usable without a window system.
function(mivro_check_core_includes sources)
    foreach(src IN LISTS sources)
        file(STRINGS "${src}" includes REGEX "^[ \t]*#[ \t]*include")
        foreach(line IN LISTS includes)
            if(line MATCHES "<(QtWidgets|QtPrintSupport)/"
               OR line MATCHES "<Q(Widget|Application|MainWindow|Dialog|MessageBox|PrintDialog|Printer|PrinterInfo|Label|PushButton|FileDialog|ColorDialog|FontDialog|InputDialog|SplashScreen|ComboBox|SpinBox|Menu|MenuBar|ToolBar|StatusBar|PlainTextEdit|TextEdit|Style)>")
                message(FATAL_ERROR "${src}: the core must not include widget headers: ${line}")
            endif()
        endforeach()
    endforeach()
endfunction()
