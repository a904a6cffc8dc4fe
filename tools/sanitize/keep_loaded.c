/* Linked into the programs of the sanitizer build only (BRV_SANITIZE). The GL driver is
 * loaded by the system's GL library and unloaded again when a context goes; by the time
 * LeakSanitizer reports at exit, its own small leaks then point into unmapped memory and
 * cannot be told from ours. With dlclose doing nothing, every library stays mapped, the
 * reports name the driver's libraries, and scripts/sanitize.supp can list exactly those. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
