      * Stand-in for the run-time copybook UXRZHTRB of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
       01  QYZRTS-STMTTR-REQUEST-BLOCK.
           05  TRACE-REQUEST PIC S9(4) COMP.
           05  TRACE-EYECATCHER PIC X(8).
           05  TRACE-STRING PIC X(80).
