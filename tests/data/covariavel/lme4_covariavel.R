# Expected numbers of the covariate half-sib tests (models 131 and 133) on
# unbalanced trials, from an independent mixed-model package.
# Run from this folder:  Rscript lme4_covariavel.R
# Writes modelo131.txt and modelo133.txt (the trials, in the engine's data
# layout) and prints the REML components and the coefficient of the
# covariate that the test keeps as constants. A record carries half its
# family's parent value, so the parents' additive variance Va is four times
# the family variance that the package reports.
suppressMessages(library(lme4))
set.seed(20261228)
controle <- lmerControl(optimizer = "bobyqa", optCtrl = list(rhoend = 1e-12, maxfun = 1e6))
imprimir <- function(m, nomes) {
  vc <- as.data.frame(VarCorr(m))
  cat(sprintf("Va    %.10f\n", 4 * vc$vcov[vc$grp == "familia"]))
  for (n in nomes) cat(sprintf("%-5s %.10f\n", n, vc$vcov[vc$grp == n]))
  cat(sprintf("Vres  %.10f\n", vc$vcov[vc$grp == "Residual"]))
  cat(sprintf("beta  %.10f\n", fixef(m)["cov"]))
}

# Model 131: 10 families, 4 blocks, 3 plants per plot; six plants lost.
# A plant's additive value is half its parent's plus a within-family part
# of variance 0.75 Va (Va = 4), so the residual holds 0.75 Va + Ve.
familias <- 10; blocos <- 4; plantas <- 3
A <- rnorm(familias, 0, 2)
linhas <- list()
for (b in 1:blocos) {
  efBloco <- rnorm(1, 0, 1.5)
  for (f in 1:familias) {
    efParcela <- rnorm(1, 0, 1.2)
    for (k in 1:plantas) {
      x <- round(5 + rnorm(1), 4)
      y <- 20 + efBloco + 0.5 * A[f] + rnorm(1, 0, sqrt(3)) + efParcela + 0.8 * x + rnorm(1, 0, 1)
      linhas[[length(linhas) + 1]] <- data.frame(familia = sprintf("F%d", f), bloco = sprintf("B%d", b),
                                                 parcela = sprintf("B%dP%d", b, f), arvore = k, cov = x,
                                                 y = round(y, 4))
    }
  }
}
d <- do.call(rbind, linhas)
d <- d[-c(4, 17, 40, 58, 83, 101), ]
d$planta <- paste0("I", seq_len(nrow(d)))
write.table(data.frame(d$planta, d$familia, d$bloco, d$parcela, d$arvore, sprintf("%.4f", d$cov),
                       sprintf("%.4f", d$y)), "modelo131.txt", quote = FALSE, row.names = FALSE,
            col.names = c("Planta", "Familia", "Bloco", "Parcela", "Arvore", "Cov", "Altura"))
m <- lmer(y ~ bloco + cov + (1 | familia) + (1 | parcela), data = d, REML = TRUE, control = controle)
cat("modelo 131\n")
imprimir(m, c("parcela"))

# Model 133: 9 families in 3 replicates of 3 incomplete blocks of 3 plots,
# 3 plants per plot; four plants lost.
familias <- 9; reps <- 3; plantas <- 3
A <- rnorm(familias, 0, 2)
linhas <- list()
for (r in 1:reps) {
  efRep <- rnorm(1, 0, 1.5)
  ordem <- sample(familias)
  for (s in 1:3) {
    efIncompleto <- rnorm(1, 0, 1.5)
    for (j in 1:3) {
      f <- ordem[(s - 1) * 3 + j]
      efParcela <- rnorm(1, 0, 1.2)
      for (k in 1:plantas) {
        x <- round(5 + rnorm(1), 4)
        y <- 20 + efRep + efIncompleto + 0.5 * A[f] + rnorm(1, 0, sqrt(3)) + efParcela + 0.8 * x +
          rnorm(1, 0, 1)
        linhas[[length(linhas) + 1]] <- data.frame(familia = sprintf("F%d", f), rep = sprintf("R%d", r),
                                                   parcela = sprintf("R%dP%d", r, f),
                                                   incompleto = sprintf("R%dI%d", r, s), arvore = k, cov = x,
                                                   y = round(y, 4))
      }
    }
  }
}
d <- do.call(rbind, linhas)
d <- d[-c(3, 20, 33, 47), ]
d$planta <- paste0("I", seq_len(nrow(d)))
write.table(data.frame(d$planta, d$familia, d$rep, d$parcela, d$incompleto, d$arvore, sprintf("%.4f", d$cov),
                       sprintf("%.4f", d$y)), "modelo133.txt", quote = FALSE, row.names = FALSE,
            col.names = c("Planta", "Familia", "Rep", "Parcela", "Incompleto", "Arvore", "Cov", "Altura"))
m <- lmer(y ~ rep + cov + (1 | familia) + (1 | parcela) + (1 | incompleto), data = d, REML = TRUE,
          control = controle)
cat("modelo 133\n")
imprimir(m, c("parcela", "incompleto"))
