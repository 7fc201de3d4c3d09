// A library named as libcups is (libcups.so.2) that holds none of its functions: put first on
// LD_LIBRARY_PATH, it stands for a machine where libcups is missing or unusable.
extern "C" int orvalinStandInForLibcups()
{
    return 0;
}
