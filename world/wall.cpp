#include "world/wall.h"

CWall::CWall() : m_x1(0), m_y1(0), m_x2(0), m_y2(0) {}

CWall::~CWall() {}
