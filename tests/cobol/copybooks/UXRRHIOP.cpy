      * Stand-in for the run-time copybook UXRRHIOP of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
       01  QYZIOP-NLS-INDEP-CTL-BLOCK.
           05  FILLER PIC X(256).
