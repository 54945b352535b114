/*
 * Makes deletion through a Widget pointer run the derived class's destructor.
 */
#include "widgets/Widget.h"

Widget::~Widget() {}
