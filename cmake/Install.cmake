# Where an installed Kestrune puts its files, and the names the desktop knows it by.
include(GNUInstallDirs)

# One reverse-domain id names the desktop entry, the icon and the AppStream component, as desktops expect.
# The program's own name stays kestrune: the command, the window class, and the files already on users'
# disks (autostart/kestrune.desktop, data/kestrune.db, config.ini).
set(KESTRUNE_APP_ID org.kestrune.Kestrune)
set(KESTRUNE_HOMEPAGE "https://kestrune.org")
