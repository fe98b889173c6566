#pragma once

class Catalogue;
class Shortcut;

// Opens a shortcut's target and counts the run in the catalogue, a failed launch too: the count ranks the
// favourites by what the user asked for. Raises Exception naming the target when it could not be started
// at all.
void runShortcut(Catalogue& catalogue, const Shortcut& shortcut);
