// Each family of operations registers its handlers in the one table.
#pragma once

namespace stylink {

class OpTable;

void RegisterStartOps(OpTable& table);      // start and screen
void RegisterMemoryOps(OpTable& table);     // far memory
void RegisterEventOps(OpTable& table);      // events and pen tracking
void RegisterResourceOps(OpTable& table);   // resource file, resources, strings, fonts
void RegisterModuleOps(OpTable& table);     // code modules
void RegisterWindowOps(OpTable& table);     // windows, forms, controls, fields, lists, message box
void RegisterGraphicsOps(OpTable& table);   // ports, bits, patterns, drawing, rectangles
void RegisterTextOps(OpTable& table);       // text, caret and pointer
void RegisterRecoveryOps(OpTable& table);   // recovery copies of unsaved pictures
void RegisterClipboardOps(OpTable& table);  // the desktop's clipboard

inline void RegisterAllOps(OpTable& table) {
    RegisterStartOps(table);
    RegisterMemoryOps(table);
    RegisterEventOps(table);
    RegisterResourceOps(table);
    RegisterModuleOps(table);
    RegisterWindowOps(table);
    RegisterGraphicsOps(table);
    RegisterTextOps(table);
    RegisterRecoveryOps(table);
    RegisterClipboardOps(table);
}

}  // namespace stylink
