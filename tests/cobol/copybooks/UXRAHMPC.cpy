      * Stand-in for the run-time copybook UXRAHMPC of the target system, for
      * the syntax check of generated programs: it declares the names
      * that generated programs use, with the kind of item they need.
       01  QYZMPC-PROFILE.
           05  QYZMPC-ST-ROW PIC S9(4) COMP.
           05  QYZMPC-ROWS PIC S9(4) COMP.
           05  QYZMPC-DEV-ROWS PIC S9(4) COMP.
           05  FILLER PIC X.
             88  QYZMPC-FLOATING VALUE "Y".
