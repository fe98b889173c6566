#pragma once

// What the running window does with a request handed over by a later start: show itself, toggle, or do a
// catalogue command and show its outcome.

#include "app/SingleInstance.h"

class Catalogue;
class MainWindow;

InstanceReply answerRequest(MainWindow& window, Catalogue& catalogue, const InstanceRequest& request);
