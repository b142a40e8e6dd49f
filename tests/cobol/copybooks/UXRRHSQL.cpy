      * Stand-in for the run-time copybook UXRRHSQL of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
       01  SQLCA.
           05  SQLCAID PIC X(8).
           05  SQLCABC PIC S9(9) COMP.
           05  SQLCODE PIC S9(9) COMP.
