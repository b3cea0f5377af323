// Runs every test class of the import windows with a private home; a first argument naming a
// class runs it alone.
#include "PrivateHomeTestMain.h"

int main(int argc, char **argv)
{
    return RunTestsWithPrivateHome(argc, argv);
}
