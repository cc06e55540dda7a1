#pragma once

struct Program;

// A notice over the workspace (ShowNotice). Where it stood over the workspace's lower left
// (NoticePlacement 3), the box is wiped afterwards and what it covered is put back.
void WorkspaceNotice(Program& p, int code);
