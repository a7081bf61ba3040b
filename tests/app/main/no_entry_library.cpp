// A library without an entry, as a wrong or damaged print library would be.
extern "C" __attribute__((visibility("default"))) int SomethingElse()
{
    return 0;
}
