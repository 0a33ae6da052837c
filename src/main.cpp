// placeholder; the command line comes next
int main() { return 0; }
