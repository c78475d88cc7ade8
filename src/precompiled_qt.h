// Qt headers used across the code base, compiled once per target.
#pragma once
#include <QtCore>
#include <QtGui>
#include <QtWidgets>
