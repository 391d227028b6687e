// The window classes arrive here; until then the library needs one source.
