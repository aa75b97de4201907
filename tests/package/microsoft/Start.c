/* The entry point, in place of the one in Microsoft's runtime library. */
__declspec(dllimport) void ExitProcess(unsigned code);
int main(void);

void mainCRTStartup(void)
{
    ExitProcess((unsigned)main());
}
