      * The traceback sections (Task_GenAppl::genTracebackLogic).
      *@ PROCEDURE
       QYZINIT-TRACEBACK SECTION.
           CONTINUE.
       QYZFREE-TRACEBACK SECTION.
           CONTINUE.
       QYZTRACEBACK SECTION.
           CONTINUE.
       QYZALLOC-TRACEBACK SECTION.
           CONTINUE.
