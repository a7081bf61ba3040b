// A stand-in print library for the binding tests: built twice, each copy answering with its own mark.
extern "C" __attribute__((visibility("default"))) int PrtDllEntry(int value)
{
    return value * 10 + FAKE_PRINT_MARK;
}

// Not exported: a print library shows nothing but its entry.
extern "C" int fakePrintHelper()
{
    return FAKE_PRINT_MARK;
}
